kestrane_add_bench(bench_messenger SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/messenger/PublishBench.cpp LIBS kestrane_messenger)
