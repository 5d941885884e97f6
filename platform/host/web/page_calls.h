// The page's side of the host's calls: functions of web_page_library.js,
// which the link makes the program's imports. Sizes and positions are the
// window system's pixels; strings are UTF-8 with their length.
#pragma once

#include <cstdint>

extern "C"
{
    int orva_page_screen_width();
    int orva_page_screen_height();
    void orva_page_create_surface(std::uint32_t id, int left, int top, int right, int bottom,
                                  int role);
    void orva_page_destroy_surface(std::uint32_t id);
    void orva_page_move_surface(std::uint32_t id, int left, int top, int right, int bottom);
    void orva_page_show_surface(std::uint32_t id, int shown, int minimized);
    void orva_page_stack_surfaces(const std::uint32_t* bottomToTop, int count);
    void orva_page_activate_surface(std::uint32_t id);
    void orva_page_set_title(std::uint32_t id, const char* utf8, int length);
    void orva_page_set_icon(std::uint32_t id, const std::uint32_t* argb, int width, int height);
    // `rects` holds left, top, right, bottom for each of `count` rectangles.
    void orva_page_present(std::uint32_t id, const std::uint32_t* pixels, int width, int height,
                           const int* rects, int count);
    // Returns when the page has given an event, or after `timeoutMs`
    // (0xFFFFFFFF: never); meanwhile the browser runs its event loop.
    void orva_page_wait(std::uint32_t timeoutMs);
    void orva_page_set_clipboard(const char* utf8, int length);
    // The clipboard's text as the page knows it, malloc'd; null when it knows none.
    char* orva_page_clipboard();
    void orva_page_program_ended();
}
