skarnival_bench(bench_physics ${CMAKE_CURRENT_SOURCE_DIR}/PhysicsStepBench.cpp engine_physics)
