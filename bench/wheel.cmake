kestrane_add_bench(bench_wheel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wheel/WheelStepBench.cpp LIBS kestrane_engine_physics)
