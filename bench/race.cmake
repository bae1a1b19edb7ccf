# Whole headless races on the oval test track: realtime factor (simulated s per wall s) and cars.
skarnival_bench(bench_race ${CMAKE_CURRENT_SOURCE_DIR}/race_oval.cpp race control vehicle engine_physics engine_storage playerdata)
target_sources(bench_race PRIVATE ${PROJECT_SOURCE_DIR}/tests/race/OvalTrack.cpp)
