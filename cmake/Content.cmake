# Art is authored as SVG and sounds as sox recipes; both are turned into the
# files the game loads at build time, so the repository holds sources only.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(CWEBP cwebp REQUIRED)
find_program(SOX sox REQUIRED)

set(CARWASH_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(CARWASH_FONT_DIR ${CMAKE_SOURCE_DIR}/content/fonts)

# Each SVG is rasterised to a PNG in the build folder and shipped as lossless
# WebP: the same pixels (-exact keeps even the colour under clear ones) in
# about two thirds of the bytes.
set(CARWASH_ART_PNG_DIR ${CMAKE_BINARY_DIR}/art-png)
file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
set(ART_OUTPUTS)
foreach(svg ${ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" "" rel_name ${rel})
  set(png ${CARWASH_ART_PNG_DIR}/${rel_name}.png)
  set(webp ${CARWASH_ASSET_DIR}/art/${rel_name}.webp)
  get_filename_component(png_dir ${png} DIRECTORY)
  get_filename_component(webp_dir ${webp} DIRECTORY)
  # A picture made of others (<image href="part.svg"/>) is made again when they change.
  get_filename_component(svg_dir ${svg} DIRECTORY)
  file(STRINGS ${svg} part_lines REGEX "href=\"[^\"#]+\\.svg\"")
  set(parts)
  foreach(line ${part_lines})
    string(REGEX MATCHALL "href=\"[^\"#]+\\.svg\"" hrefs "${line}")
    foreach(href ${hrefs})
      string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" part "${href}")
      list(APPEND parts ${svg_dir}/${part})
    endforeach()
  endforeach()
  if(parts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  endif()
  add_custom_command(OUTPUT ${webp}
    BYPRODUCTS ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir} ${webp_dir}
    COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
    COMMAND ${CWEBP} -quiet -lossless -exact -z 6 ${png} -o ${webp}
    DEPENDS ${svg} ${parts}
    COMMENT "art ${rel}" VERBATIM)
  list(APPEND ART_OUTPUTS ${webp})
endforeach()
# The desktop's notifications want their icon as PNG.
set(ICON_PNG ${CARWASH_ASSET_DIR}/art/ui/logo_bubbles.png)
add_custom_command(OUTPUT ${ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CARWASH_ART_PNG_DIR}/ui/logo_bubbles.png ${ICON_PNG}
  DEPENDS ${CARWASH_ASSET_DIR}/art/ui/logo_bubbles.webp VERBATIM)
list(APPEND ART_OUTPUTS ${ICON_PNG})

# Each recipe content/sounds/NAME.sh writes one WAV ($1 is the output path),
# kept in the build folder; the game ships it as Ogg Vorbis. Quality 4 keeps
# the noise layers and the bells sounding as the WAV does.
set(CARWASH_SOUND_WAV_DIR ${CMAKE_BINARY_DIR}/sound-wav)
set(CARWASH_SOUND_QUALITY 4)
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.sh)
set(SOUND_OUTPUTS)
foreach(recipe ${SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${CARWASH_SOUND_WAV_DIR}/${name}.wav)
  set(ogg ${CARWASH_ASSET_DIR}/sounds/${name}.ogg)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CARWASH_SOUND_WAV_DIR}
    COMMAND bash ${recipe} ${wav}
    DEPENDS ${recipe} ${CMAKE_SOURCE_DIR}/content/sounds/lib/common.sh
    COMMENT "sound ${name}" VERBATIM)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CARWASH_ASSET_DIR}/sounds
    COMMAND ${SOX} -R ${wav} -C ${CARWASH_SOUND_QUALITY} ${ogg}
    DEPENDS ${wav}
    COMMENT "sound ${name}.ogg" VERBATIM)
  list(APPEND SOUND_OUTPUTS ${ogg})
endforeach()

add_custom_target(carwash_assets ALL DEPENDS ${ART_OUTPUTS} ${SOUND_OUTPUTS})
