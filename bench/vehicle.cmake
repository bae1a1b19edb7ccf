# The physics step with eight full cars driving on the test ground.
skarnival_bench(bench_car_step ${CMAKE_CURRENT_SOURCE_DIR}/CarStepBench.cpp vehicle)
# The bench replaces operator new/delete with malloc/free to count allocations; GCC flags that pairing.
target_compile_options(bench_car_step PRIVATE -Wno-mismatched-new-delete)
