# Opening the car window: the showroom car built with its looks and the gauges set.
skarnival_bench(bench_car_window ${CMAKE_CURRENT_SOURCE_DIR}/CarWindowBench.cpp ui)
