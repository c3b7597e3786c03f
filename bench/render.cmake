kestrane_add_bench(bench_render
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render/FrameBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/render/GameSceneFrameBench.cpp
  LIBS kestrane_engine_render_gl kestrane_engine_window kestrane_app)
