#pragma once

// Drop-down lists of combo boxes as wide as their widest item: Qt's own
// list is only as wide as its box and cuts longer items.
namespace ComboPopups {

// Installs, once, the application-wide watch that widens every combo box's
// list as it opens (kept on its screen).
void Install();

}  // namespace ComboPopups
