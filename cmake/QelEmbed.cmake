# cmake -DOUT=<file.inc> -DINPUTS=<a;b> -DNAMES=<nameA;nameB> -P QelEmbed.cmake
#
# Writes each input file as a C++ byte array named by NAMES (with a
# <name>Size constant), for data compiled into a library.
file(WRITE ${OUT}.tmp "// Generated from compiled data; do not edit.\n#pragma once\n#include <cstddef>\n#include <cstdint>\n")
list(LENGTH INPUTS n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET INPUTS ${i} in)
  list(GET NAMES ${i} name)
  file(READ ${in} hex HEX)
  string(LENGTH "${hex}" len)
  math(EXPR size "${len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  file(APPEND ${OUT}.tmp "inline constexpr uint8_t ${name}[] = {\n${bytes}\n};\ninline constexpr size_t ${name}Size = ${size};\n")
endforeach()
file(RENAME ${OUT}.tmp ${OUT})
