# Writes a C++ source that defines one function answering a file's bytes:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DFUNCTION=name -DHEADER=include/path.h -P embed_file.cmake
# The function is declared in HEADER inside namespace vellicor as
#   std::string_view NAME();
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace vellicor {\nnamespace {\n\n"
  "constexpr unsigned char kBytes[${size}] = {\n    ${bytes}\n};\n\n"
  "}  // namespace\n\n"
  "std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kBytes), sizeof kBytes}; }\n\n"
  "}  // namespace vellicor\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
