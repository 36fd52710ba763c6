# The fuzz targets (each is <name>.cpp defining LLVMFuzzerTestOneInput) and what they share.
set(FUZZ_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FuzzScratch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileRun.cpp
)
list(APPEND FUZZ_TARGETS
  fuzz_level_loader
  fuzz_campaign
  fuzz_save_record
  fuzz_save_file_bytes
  fuzz_save_file_plaintext
  fuzz_preferences
  fuzz_records
)
