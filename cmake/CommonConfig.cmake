# Compile settings shared by every Quirn target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC OFF)

option(QUIRN_WERROR "Treat compiler warnings in Quirn's own code as errors" OFF)
option(QUIRN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(quirn_common INTERFACE)
target_compile_options(quirn_common INTERFACE -Wall -Wextra)
if(QUIRN_WERROR)
  target_compile_options(quirn_common INTERFACE -Werror)
endif()
option(QUIRN_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)
if(QUIRN_FUZZ)
  set(QUIRN_SANITIZE ON)
  # Coverage for the fuzzer in every library; only the targets link the fuzzer's main.
  target_compile_options(quirn_common INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(QUIRN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(quirn_common INTERFACE ${sanitizers})
  target_link_options(quirn_common INTERFACE ${sanitizers})
endif()
# Every bytes-to-text step must name its encoding: with Chinese text an implicit
# conversion is silent mojibake.
target_compile_definitions(quirn_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
  QUIRN_VERSION="${PROJECT_VERSION}")
