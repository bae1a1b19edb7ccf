# A frame of a menu screen built from a layout file: layout, draw list and a pointer hit test.
skarnival_bench(bench_ui ${CMAKE_CURRENT_SOURCE_DIR}/UiFrameBench.cpp engine_ui)
target_compile_definitions(bench_ui PRIVATE SKARNIVAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
