// The cost of the player's vehicle: one frame of driving on the test world (chassis, four wheels,
// twelve jointed parts, the controller and the anti-roll bar), and placing a new vehicle from its
// template.
#include <benchmark/benchmark.h>

#include "engine/physics/Rigidbody.h"
#include "support/VehicleWorld.h"

namespace {

using Kestrane::Testing::VehicleWorld;

void BM_VehicleDrivingFrame(benchmark::State& state) {
    VehicleWorld world(state.range(0) == 0 ? "Buggy" : "Truck");
    world.Place({0, 0.3f, 0}, {0, 180, 0});
    world.StartRun();
    world.Seconds(2);
    int frames = 0;
    for (auto _ : state) {
        world.Frames(1);
        if (++frames % 900 == 0) {  // back to the start before the ground ends
            state.PauseTiming();
            world.Vehicle().transform().SetPosition({0, 0.3f, 0});
            world.Frames(1);
            state.ResumeTiming();
        }
    }
    state.SetLabel(state.range(0) == 0 ? "Buggy" : "Truck");
}
BENCHMARK(BM_VehicleDrivingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlaceVehicleFromTemplate(benchmark::State& state) {
    VehicleWorld world("Buggy");
    for (auto _ : state) {
        world.Place({0, 0.3f, 0});  // replaces the previous one; one frame
    }
}
BENCHMARK(BM_PlaceVehicleFromTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
