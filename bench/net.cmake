# The room service under load: skarnival-server on one core, simulated clients in processes on others.
# A process orchestrator, not a Google Benchmark: it reports its figures and exits.
add_executable(bench_room_server room_server_load.cpp)
target_link_libraries(bench_room_server PRIVATE engine_net)
target_compile_definitions(bench_room_server PRIVATE SKARNIVAL_SERVER="$<TARGET_FILE:skarnival-server>")
add_dependencies(bench_room_server skarnival-server)
skarnival_options(bench_room_server)
# Random and mutated packets against a live server (run it on an ASan build of the server).
add_executable(net_packet_storm net_packet_storm.cpp)
target_link_libraries(net_packet_storm PRIVATE engine_net)
skarnival_options(net_packet_storm)
# A region of several processes on one Redis: lobby propagation, the join path, seat races.
add_executable(bench_region region_join.cpp)
target_link_libraries(bench_region PRIVATE engine_net)
target_compile_definitions(bench_region PRIVATE SKARNIVAL_SERVER="$<TARGET_FILE:skarnival-server>")
add_dependencies(bench_region skarnival-server)
skarnival_options(bench_region)
