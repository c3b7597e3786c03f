kestrane_add_bench(bench_vehicle
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/vehicle/VehicleBench.cpp
    ${KESTRANE_ROOT}/tests/vehicle/support/VehicleWorld.cpp
  LIBS kestrane_content)
target_include_directories(bench_vehicle PRIVATE ${KESTRANE_ROOT}/tests/vehicle)
