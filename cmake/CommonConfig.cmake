# Compile settings shared by every Quirn target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC OFF)

add_library(quirn_common INTERFACE)
target_compile_options(quirn_common INTERFACE -Wall -Wextra)
# Every bytes-to-text step must name its encoding: with Chinese text an implicit
# conversion is silent mojibake.
target_compile_definitions(quirn_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
  QUIRN_VERSION="${PROJECT_VERSION}")
