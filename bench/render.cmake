skarnival_bench(bench_render ${CMAKE_CURRENT_SOURCE_DIR}/render/RaceSceneBench.cpp engine_render)
