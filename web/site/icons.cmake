# Run at build time: writes the home-screen icons into OUTPUT_DIR from the program's
# one icon picture SVG (a square viewBox), with rsvg-convert (RSVG) and optipng (OPTIPNG):
#   talvoran-192.png, talvoran-512.png  the picture itself, transparent around it;
#   talvoran-maskable.png (512 px)      on the manifest's background colour (MANIFEST),
#                                       the picture inside the central circle of 40 %
#                                       radius that every mask shape keeps;
#   apple-touch-icon.png (180 px)       the same, opaque: the home screen that takes it
#                                       fills transparency with black.
file(READ ${SVG} picture)
string(REGEX MATCH "viewBox=\"([-0-9. ]+)\"" _ "${picture}")
set(picture_box "${CMAKE_MATCH_1}")
separate_arguments(view_box UNIX_COMMAND "${picture_box}")
list(GET view_box 2 width)
list(GET view_box 3 height)
if(NOT width EQUAL height)
  message(FATAL_ERROR "${SVG}: the icon's viewBox is not square")
endif()
file(READ ${MANIFEST} manifest)
string(JSON background GET "${manifest}" background_color)

# The picture's body: what lies inside its root element.
string(REGEX REPLACE "^.*<svg[^>]*>" "" body "${picture}")
string(REGEX REPLACE "</svg>.*$" "" body "${body}")
# The whole viewBox, corners included, scaled into the safe circle: its half diagonal
# (width / 2 × √2) becomes 40 % of the icon's width.
set(canvas 1000)
math(EXPR inner "${canvas} * 565685 / 1000000")
math(EXPR offset "(${canvas} - ${inner}) / 2")
file(WRITE ${OUTPUT_DIR}/talvoran-maskable.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${canvas}\" height=\"${canvas}\" viewBox=\"0 0 ${canvas} ${canvas}\">\n"
  "<rect width=\"${canvas}\" height=\"${canvas}\" fill=\"${background}\"/>\n"
  "<svg x=\"${offset}\" y=\"${offset}\" width=\"${inner}\" height=\"${inner}\" viewBox=\"${picture_box}\">${body}</svg>\n"
  "</svg>\n")

function(render source pixels output)
  execute_process(COMMAND ${RSVG} -w ${pixels} -h ${pixels} -o ${OUTPUT_DIR}/${output} ${source}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw ${output}")
  endif()
  execute_process(COMMAND ${OPTIPNG} -quiet -o2 -strip all ${OUTPUT_DIR}/${output}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "optipng could not shrink ${output}")
  endif()
endfunction()

render(${SVG} 192 talvoran-192.png)
render(${SVG} 512 talvoran-512.png)
render(${OUTPUT_DIR}/talvoran-maskable.svg 512 talvoran-maskable.png)
render(${OUTPUT_DIR}/talvoran-maskable.svg 180 apple-touch-icon.png)
