# The fuzz targets: each is <name>.cpp defining LLVMFuzzerTestOneInput.
list(APPEND FUZZ_TARGETS
  fuzz_level_loader
  fuzz_campaign
  fuzz_save_record
  fuzz_save_file_bytes
  fuzz_save_file_plaintext
  fuzz_preferences
)
