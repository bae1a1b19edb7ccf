# Route lookups along a race circuit, with and without a kept cursor.
skarnival_bench(bench_route ${CMAKE_CURRENT_SOURCE_DIR}/RouteLookupBench.cpp race)
