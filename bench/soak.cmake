kestrane_add_bench(bench_soak SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soak/SoakBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/soak/PieceArrivalBench.cpp
  LIBS kestrane_app)
