# The library folders, lowest layer first. A folder may include headers of
# and link to the folders before it only; scripts/check-layers holds every
# folder to this order, and the top-level CMakeLists.txt adds the folders
# in it.
set(KOLBRANE_LAYERS
  test_support
  resources
  foundation
  graphics
  settings
  engine
  apt
  verify
  modeller
  gcode
  machine
  platform
  gcode/dialogs
  app
  tools
  fuzz
  bench)
