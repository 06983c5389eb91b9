# Turns the string table files (resources/strings/*.tsv) into a C++ source
# that holds their bytes, so the program carries its texts inside.
# Called as: cmake -DOUTPUT=<file.cpp> -DTSV_FILES=<a.tsv|b.tsv|...> -P EmbedStrings.cmake
string(REPLACE "|" ";" files "${TSV_FILES}")
set(body "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  if(file STREQUAL "")
    continue()
  endif()
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" hex "${hex}")
  get_filename_component(name "${file}" NAME)
  string(APPEND body "const unsigned char kFile${index}[] = {\n${hex}0x00};\n")
  string(APPEND entries "    {\"${name}\", detail_stringdata::kFile${index}, sizeof(detail_stringdata::kFile${index}) - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Generated from resources/strings/*.tsv; do not edit.
#include \"platform/base/StringTableData.h\"

namespace platform {
namespace detail_stringdata {
${body}}  // namespace detail_stringdata

const EmbeddedStringFile kEmbeddedStringFiles[] = {
${entries}    {nullptr, nullptr, 0},
};
const std::size_t kEmbeddedStringFileCount = ${index};

}  // namespace platform
")
# Rewrite only on change, so an unchanged table does not rebuild the library.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
