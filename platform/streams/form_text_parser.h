// SPDX-License-Identifier: MIT
// The text source of a window description, as the developer writes it:
//
//   object Form1: TForm1
//     Left = 203                          integer, may be negative
//     Caption = "Дорвелик"                string: UTF-8, escapes \" \\ \n \t \uXXXX
//     Enabled = False                     True / False
//     Align = alClient                    identifier
//     Font.Style = [fsBold, fsItalic]     set, may be []
//     Items.Strings = (                   string list, may be ()
//       "first line"
//       "second line"
//     )
//     Picture.Data = picture "TJPEGImage" file "background.jpg"
//     Picture.Data = picture ""           no picture
//     object Label1: TLabel               children, after the properties
//       ...
//     end
//   end
//
// Line breaks and blanks only separate tokens; "#" and "//" start a comment
// that runs to the end of the line. "object" and "end" are never names or
// identifier values; as a value, True and False are booleans and "picture"
// starts the picture directive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streams/form_object.h"
#include "platform/streams/parser_error.h"

// Gives the bytes of the file that a picture directive names, exactly as the
// directive spells it; the caller decides what the path is relative to. It
// reports failure by throwing.
using FormFileLoader = std::function<std::vector<std::uint8_t>(const std::string& path)>;

// The tree of one root object. A picture directive becomes a binary value
// holding the picture payload (see picture_payload.h). Throws EParserError
// "Line <n>: ..." for anything it cannot take, including a file the loader
// cannot give.
FormObject ParseFormText(std::string_view utf8Text, const FormFileLoader& loadFile);

// The same for a text that names no picture files: a file directive is an error.
FormObject ParseFormText(std::string_view utf8Text);
