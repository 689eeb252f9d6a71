# Turns one file into a C++ source defining its bytes, at build time:
#   cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DNAME=<identifier> -P embed.cmake
# The source defines bc::embedded::<NAME> (the bytes) and <NAME>_size.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# 32 bytes a line keeps the generated source readable for the compiler and for people.
string(REGEX REPLACE "(................................................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by embed.cmake; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace bc::embedded {\n"
  "extern const unsigned char ${NAME}[];\n"
  "extern const std::size_t ${NAME}_size;\n"
  "alignas(4) const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
  "const std::size_t ${NAME}_size = ${size};\n"
  "}  // namespace bc::embedded\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
