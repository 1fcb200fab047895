# Writes the text file IN into OUT as the body of EmbeddedStringTable().
file(READ ${IN} content)
file(WRITE ${OUT} "#include <string_view>\nstd::string_view EmbeddedStringTable() {\n  static const char text[] = R\"PELFIN_TSV(${content})PELFIN_TSV\";\n  return {text, sizeof text - 1};\n}\n")
