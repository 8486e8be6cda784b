/*
 * Puts text on the platform clipboard; CopyToClipboard simply forwards to Clipboard.
 */
#include "accounts/clipboard_extension.hpp"

#include "platform/clipboard.hpp"

void ClipboardExtension::Clipboard(const std::string& value) { platform::Clipboard::Set(value); }

void ClipboardExtension::CopyToClipboard(const std::string& str) { Clipboard(str); }
