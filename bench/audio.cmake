kestrane_add_bench(bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio/MixBench.cpp LIBS kestrane_engine_audio)
