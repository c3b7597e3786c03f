#pragma once

/// What differs between the program built for a desktop and the one built for a web page. Each
/// build compiles one of DesktopBuildTarget.cpp and BrowserBuildTarget.cpp.
namespace Engine::BuildTarget {

/// Whether the game runs in a web page (the browser build).
bool IsWebPage();

/// Makes the files written so far outlive the program. On a desktop a finished write is already on
/// the disk, so this does nothing; in a web page the data folder is a copy in memory of the
/// browser's IndexedDB, and this starts copying it back (the page queues a second flush behind one
/// still running).
void FlushPersistentStorage();

}  // namespace Engine::BuildTarget
