#pragma once
// Brings the main window forward when a browser flow comes back; leaves the small
// window as it is. Does nothing before start-up has set the application handle.
namespace vudi::vault {
void focus_main_window();
}
