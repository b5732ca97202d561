# Run at build time: writes OUTPUT from the files PARTS (a list split at commas), one
# after the other, byte for byte.
string(REPLACE "," ";" parts "${PARTS}")
set(text "")
foreach(part IN LISTS parts)
  file(READ ${part} content)
  string(APPEND text "${content}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
