# The fuzz targets, each fuzz/<name>fuzz.cpp with its seeds in fuzz/corpus/<name>: the fuzz build
# makes them, the test build replays them, and scripts/run-fuzzers runs the list the fuzz build
# writes beside them.
set(VELQ_FUZZ_TARGETS parse convert batch)
