# cmake -DIN=picture -DOUT=header -DSPACE=art::town_centre -DNAME=kStreet -P embed_art.cmake
#
# Writes the bytes of IN, as a caller receives them, as the constant array
# SPACE::NAME: a string literal, every byte an escape, one source line for
# each line of the picture (the NUL behind it is not sent). Made for
# tools/art.cmake.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" n)

# An ANSI editor may save a SAUCE record behind the picture: 128 bytes from
# "SAUCE00", after a comment block of its own ("COMNT" and 64 bytes a line,
# their number in the record's byte 104) and usually an end-of-file byte
# (^Z). None of it is sent. A ^Z anywhere else is a byte of the picture
# (code page 437's arrow).
if(n GREATER_EQUAL 256)
  math(EXPR at "${n} - 256")
  string(SUBSTRING "${hex}" ${at} 14 id)
  if(id STREQUAL "53415543453030")
    math(EXPR count_at "${at} + 208")
    string(SUBSTRING "${hex}" ${count_at} 2 count)
    math(EXPR comments "0x${count}")
    if(comments GREATER 0)
      math(EXPR block "(5 + 64 * ${comments}) * 2")
      math(EXPR block_at "${at} - ${block}")
      if(block_at GREATER_EQUAL 0)
        string(SUBSTRING "${hex}" ${block_at} 10 tag)
        if(tag STREQUAL "434f4d4e54")
          set(at ${block_at})
        endif()
      endif()
    endif()
    if(at GREATER_EQUAL 2)
      math(EXPR eof_at "${at} - 2")
      string(SUBSTRING "${hex}" ${eof_at} 2 eof)
      if(eof STREQUAL "1a")
        set(at ${eof_at})
      endif()
    endif()
    string(SUBSTRING "${hex}" 0 ${at} hex)
  endif()
endif()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(REPLACE "\\x0d\\x0a" "\\x0d\\x0a\"\n    \"" escaped "${escaped}")
string(REGEX REPLACE "\"\n    \"$" "" escaped "${escaped}")
get_filename_component(source "${IN}" NAME)
file(WRITE "${OUT}"
     "// Made by the build from ${source}; edit that file.\n"
     "#pragma once\n\n"
     "namespace ${SPACE} {\n\n"
     "inline constexpr char ${NAME}[] =\n"
     "    \"${escaped}\";\n\n"
     "}  // namespace ${SPACE}\n")
