kestrane_add_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics/PhysicsStepBench.cpp
  LIBS kestrane_engine_physics)
