// SPDX-License-Identifier: MIT
// Reading the binary object stream described in object_stream_format.h back
// into a tree.
#pragma once

#include <cstdint>
#include <span>

#include "platform/streams/form_object.h"

// The tree the stream holds. Anything that does not fit the format exactly
// ends in EReadError: a wrong signature ("Invalid stream format"), data cut
// short ("Stream read error"), an unknown value kind, a negative length, a
// malformed name or text, nesting deeper than kMaxObjectDepth, or bytes after
// the root object. Where the object or the property being read is known, the
// message names it, e.g. "Error reading Form1.Caption: Stream read error".
// Nothing is read outside the span and nothing is reserved before the bytes
// it stands for are known to be there.
FormObject ReadFormStream(std::span<const std::uint8_t> stream);
