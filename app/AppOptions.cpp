/*
 * Turns the command line's words into one AppOptions value, or throws std::invalid_argument with a
 * message naming what was wrong. Parse walks the arguments once from left to right, and an option
 * that needs a value takes the following argument through a small lambda that also moves the walk
 * on. The helpers above it check numbers, durations and file names, and put the option's name into
 * their messages. Rules that join several options wait until the walk is over, so the order of the
 * arguments doesn't matter to them. HelpText is separate fixed text that must be kept in step with
 * Parse by hand.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace Kestrane::App {
namespace {

// The option's name is passed along only for the error message. Number sets the accepted range: a
// value too large for it is refused, not wrapped or clipped.
template <class Number>
Number ParseNumber(const std::string& option, const std::string& text) {
    // Digits only: no sign, no spaces, the whole text. Unsigned numbers take their full range, so
    // every seed a run prints can be given back.
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars reports failure through its result instead of throwing, and stops at the first
    // character that doesn't fit: "12x" gives 12 with stop at the "x", so the error code alone
    // wouldn't show the leftover.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a minus sign for signed types, so "-5" would parse as int64_t; looking at
    // the first character refuses it. The empty test must come first, as there is no first
    // character to look at otherwise.
    bool digitsOnly = !text.empty() && text.front() >= '0' && text.front() <= '9';
    // Three ways to fail: a wrong or absent first digit, a number out of range for the type, and
    // text left over after the digits.
    if (!digitsOnly || error != std::errc() || stop != end) {
        throw std::invalid_argument(option + " needs a whole number of zero or more, not \"" + text + "\"");
    }
    return value;
}

/// A frame cap: 0 (none) up to a thousand frames a second.
int ParseFps(const std::string& option, const std::string& text) {
    // Read as 64 bits so that a number too big for int, such as 3000000000, still reaches the
    // range check and gets the message about the limit.
    int64_t fps = ParseNumber<int64_t>(option, text);
    if (fps > 1000) throw std::invalid_argument(option + " takes at most 1000 frames a second, not " + text);
    // The value is between 0 and 1000 here, so narrowing to int loses nothing.
    return static_cast<int>(fps);
}

// Accepts fractions and exponents, such as "1.5", ".5" or "2e3", above zero and up to 1e7
// inclusive.
double ParseSeconds(const std::string& option, const std::string& text) {
    // The throws inside carry only the bare text, because the catch below replaces every one of
    // them with the message the player sees.
    try {
        // Like the whole numbers: no sign and no leading spaces, which std::stod would pass.
        if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
            throw std::invalid_argument(text);
        size_t used = 0;
        // stod reads as far as it can and puts the number of characters read into used: for "1.5s"
        // that is 3 of 4, which the next check refuses. It throws by itself on "." (no number) and
        // "1e999" (out of range).
        double value = std::stod(text, &used);
        if (used != text.size() || !(value > 0) || value > 1e7) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        // std::exception covers both of stod's error types, invalid_argument and out_of_range, so
        // callers see just the one type Parse promises.
        throw std::invalid_argument(option + " needs a number of seconds above zero, not \"" + text + "\"");
    }
}

// Returns the very string it was given, so the argument must outlive the result; Parse passes an
// element of its arguments and copies it at once.
const std::string& FileName(const std::string& option, const std::string& text) {
    // An empty record or replay name stands for "not given" in the checks at the end of Parse, so
    // an explicit empty one would be silently ignored if it got through.
    if (text.empty()) throw std::invalid_argument(option + " needs a file, not an empty name");
    return text;
}

}  // namespace

// The first bad argument ends the parse, even after --help or --version, which only set a flag. A
// valued option given twice keeps its last value.
AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& option = arguments[index];
        // Captures index by reference: calling it uses up an argument, so a branch must call it
        // exactly once. With {"--seed", "7"} it moves index from 0 to 1 and returns "7", and the
        // loop then steps to 2 and ends.
        auto value = [&]() -> const std::string& {
            if (index + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            // The next argument is taken whatever it looks like: in "--seed -1" the "-1" is the
            // value, and ParseNumber refuses it.
            return arguments[++index];
        };
        // Names must match exactly, so "--seed=7" falls through to the unknown option error. Flags
        // don't call value(), and the argument after one is read as an option of its own.
        if (option == "--headless")
            options.headless = true;
        else if (option == "--help" || option == "-h")
            options.help = true;
        else if (option == "--version")
            options.version = true;
        else if (option == "--data-dir") {
            options.dataDir = value();
            // Empty means the user's own folder, which a script passing an unset variable never meant.
            if (options.dataDir.empty())
                throw std::invalid_argument("--data-dir needs a folder, not an empty name");
        } else if (option == "--assets")
            options.assetsDir = value();
        else if (option == "--seed")
            options.seed = ParseNumber<uint64_t>(option, value());
        else if (option == "--platform")
            options.platform = value();
        else if (option == "--frames")
            options.frames = ParseNumber<int64_t>(option, value());
        else if (option == "--log-steering")
            options.logSteering = true;
        else if (option == "--max-seconds")
            options.maxSeconds = ParseSeconds(option, value());
        else if (option == "--runs") {
            options.runs = ParseNumber<int64_t>(option, value());
            // ParseNumber lets zero through, which suits --frames but not a count of runs.
            if (options.runs < 1) throw std::invalid_argument("--runs needs at least one run");
        } else if (option == "--world")
            options.world = value();
        else if (option == "--vehicle")
            options.vehicle = value();
        else if (option == "--battery") {
            // Held by reference because the word is needed for both the check and the message, and
            // a second value() would take another argument.
            const std::string& state = value();
            if (state != "on" && state != "off")
                throw std::invalid_argument("--battery is on or off, not \"" + state + "\"");
            // Only "on" and "off" get this far, so anything but "on" is "off".
            options.battery = state == "on";
        } else if (option == "--capture-tour")
            options.captureTour = value();
        else if (option == "--profile")
            options.profile = true;
        else if (option == "--fps")
            options.fps = ParseFps(option, value());
        else if (option == "--record")
            options.record = FileName(option, value());
        else if (option == "--replay")
            options.replay = FileName(option, value());
        else if (option == "--verify")
            options.verify = true;
        else if (option == "--autopilot") {
            options.autopilot = value();
            // The policy names live in IsAutopilot, but this message and the help text spell them
            // out too, so a new policy has to be added in all three.
            if (!IsAutopilot(options.autopilot))
                throw std::invalid_argument("--autopilot is idle, drive or tricks, not \"" +
                                            options.autopilot + "\"");
        } else
            throw std::invalid_argument("unknown option " + option + " (try --help)");
    }
    // Checked after the loop because either option may come first.
    if (!options.replay.empty() && !options.record.empty())
        throw std::invalid_argument("--replay plays a recording; it cannot be recorded again (--record)");
    // Both partners are required: --verify with --replay but without --headless is refused as
    // well.
    if (options.verify && (options.replay.empty() || !options.headless))
        throw std::invalid_argument(
            "--verify checks a replay played headless: --headless --replay FILE --verify");
    return options;
}

// The adjacent literals join into one string. Defaults quoted in it, such as one run, are set in
// AppOptions, so a change there needs an edit here.
std::string AppOptions::HelpText() {
    return "Usage: kestrane [options]\n"
           "\n"
           "  --headless            run without a window or sound, as fast as possible; the screens'\n"
           "                        buttons are pressed as a player would (a finger on a phone,\n"
           "                        Enter on a desktop): the terms accepted on a first start, the\n"
           "                        run started from the main menu, the end screen closed, an\n"
           "                        advertisement closed once its close button shows (phones)\n"
           "  --runs N              headless: play N whole runs, each ending in the end screen (on a\n"
           "                        phone every third with an advertisement) and a new load of the\n"
           "                        scene (default 1)\n"
           "  --frames N            run N frames, then quit cleanly (headless: the run under way is\n"
           "                        reported with the reason \"cut\")\n"
           "  --max-seconds T       headless: end the session after T seconds of game time (the run\n"
           "                        under way is reported with the reason \"cut\")\n"
           "  --autopilot POLICY    idle (touch no driving control), drive (steer along\n"
           "                        the track with the steering buttons, as a player would) or\n"
           "                        tricks (drive, and go for tricks: a held button in the air,\n"
           "                        swings from side to side on the ground); in a window it drives\n"
           "                        too, and the screens are left to the player\n"
           "  --log-steering        print \"steering: Left\", \"steering: LeftRelease\", ... whenever the\n"
           "                        vehicle takes a steering button's press or release, and\n"
           "                        \"state: MainMenu\", ... whenever the game state changes\n"
           "  --world NAME          play every run on this world of the scene (a wrong name lists\n"
           "                        them); by default each run takes a random world other than\n"
           "                        the last\n"
           "  --vehicle NAME        drive this vehicle of the scene in every run (a wrong name lists\n"
           "                        them); by default the one chosen last, kept in the statistics\n"
           "  --battery on|off      on (default): the battery runs down in 25 s of driving (faster\n"
           "                        while boosting) and ends the run unless a battery is picked up;\n"
           "                        off: it stays full (long drives that test something else)\n"
           "  --capture-tour DIR    with a window: once the track is built, fly the camera through\n"
           "                        15 viewpoints over its first four pieces, save one picture each\n"
           "                        into DIR (screenshot_<width>x<height>_<n>.png), then quit\n"
           "  --profile             at exit, print one JSON line of frame times: the percentiles,\n"
           "                        the mean time of each frame moment, the frames over 16.7 ms,\n"
           "                        and the time from the start to the end of the first frame\n"
           "  --fps N               windowed: at most N frames a second when the display gives no\n"
           "                        vsync (default: its refresh rate; 0: no cap)\n"
           "  --record FILE         write the session's replay into FILE at exit (windowed runs also\n"
           "                        keep each run's in the data folder's replays/: the last 20, and\n"
           "                        the best run's as best.kreplay)\n"
           "  --replay FILE         play a replay: headless at full speed, printing the session lines\n"
           "                        again; in a window with the HUD and sound (Space pauses, Up and\n"
           "                        Down change the speed from 0.25x to 4x, Enter frees the camera,\n"
           "                        which the arrows, W and S then move around the car)\n"
           "  --verify              with --headless --replay: exit 3 unless the replay prints the\n"
           "                        very session lines its recording printed\n"
           "  --seed N              seed of the random generator (the same seed repeats a run)\n"
           "  --platform NAME       behave as desktop (default), android or ios\n"
           "  --data-dir DIR        folder for settings, statistics and logs (default: the user's\n"
           "                        application data folder)\n"
           "  --assets DIR          folder of the game's data (default: the installed assets)\n"
           "  --version             print the version and quit\n"
           "  --help                print this help and quit\n"
           "\n"
           "Headless, every frame advances game and real time by exactly 1/60 s, and each run\n"
           "prints one JSON line: state, world, score, highScore, level, seed, frames, gameSeconds,\n"
           "reason (wreck, water, height, stall, battery, restart, or cut for a run ended early),\n"
           "distance (metres), runCount (the finished-runs counter after the run), driveTime\n"
           "(seconds running), adShown (the end screen brought up an advertisement),\n"
           "reviewRequested (android: the game asked the store for a review when the run's scene\n"
           "loaded), waypoints, piecesCreated, piecesRemoved, propsBroken, batteryPickups and boosts\n"
           "(batteries and boosts picked up), powerUps, tricks (a count per kind of trick) and\n"
           "scoreByType.\n";
}

}  // namespace Kestrane::App
