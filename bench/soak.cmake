kestrane_add_bench(bench_soak SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soak/SoakBench.cpp LIBS kestrane_app)
