kestrane_add_bench(bench_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui/CanvasDrawListBench.cpp LIBS kestrane_engine_ui)
