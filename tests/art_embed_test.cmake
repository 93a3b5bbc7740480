# cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P art_embed_test.cmake
#
# The pictures' build step keeps every byte of a picture and drops what an
# ANSI editor saved behind it: tools/embed_art.cmake is run on the pictures
# in tests/art/, and the bytes of each array it writes are compared with
# the picture's first bytes.
set(failures 0)

# `keep` bytes from the start of tests/art/NAME must be what the array holds.
function(expect name keep)
  set(IN ${SOURCE}/tests/art/${name})
  set(OUT ${WORK}/${name}.h)
  execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${IN} -DOUT=${OUT} -DSPACE=art::tests -DNAME=kPicture
                          -P ${SOURCE}/tools/embed_art.cmake
                  RESULT_VARIABLE rc)
  file(READ ${IN} picture HEX)
  math(EXPR digits "${keep} * 2")
  string(SUBSTRING "${picture}" 0 ${digits} want)
  set(got "")
  if(rc EQUAL 0)
    file(READ ${OUT} header)
    string(REGEX MATCHALL "\\\\x[0-9a-f][0-9a-f]" escapes "${header}")
    string(REPLACE "\\x" "" got "${escapes}")
    string(REPLACE ";" "" got "${got}")
  endif()
  if(NOT got STREQUAL want)
    message(SEND_ERROR "${name}: the array holds\n  ${got}\nnot the picture's first ${keep} bytes\n  ${want}")
  endif()
endfunction()

expect(sauce.ans 36)           # ^Z and the record dropped
expect(sauce_comments.ans 36)  # ^Z, the comment block and the record dropped
expect(sauce_no_eof.ans 36)    # the record dropped
file(SIZE ${SOURCE}/tests/art/eof_byte.ans size)
expect(eof_byte.ans ${size})   # a ^Z inside and a last line without CR LF kept
