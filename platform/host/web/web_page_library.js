// The host's calls into the page (page_calls.h): each hands its arguments to
// the page (page/orvanume_page.js, which the link puts before the program's
// code, so `orvaPage` is in scope), turned from the program's memory into
// JavaScript values.
mergeInto(LibraryManager.library, {
  orva_page_screen_width: function () { return orvaPage.screenSize().width; },
  orva_page_screen_height: function () { return orvaPage.screenSize().height; },
  orva_page_create_surface: function (id, left, top, right, bottom, role) {
    orvaPage.createSurface(id, {left: left, top: top, right: right, bottom: bottom}, role);
  },
  orva_page_destroy_surface: function (id) { orvaPage.destroySurface(id); },
  orva_page_move_surface: function (id, left, top, right, bottom) {
    orvaPage.moveSurface(id, {left: left, top: top, right: right, bottom: bottom});
  },
  orva_page_show_surface: function (id, shown, minimized) {
    orvaPage.showSurface(id, shown !== 0, minimized !== 0);
  },
  orva_page_stack_surfaces: function (ids, count) {
    orvaPage.stackSurfaces(Array.from(HEAPU32.subarray(ids >> 2, (ids >> 2) + count)));
  },
  orva_page_activate_surface: function (id) { orvaPage.activateSurface(id); },
  orva_page_set_title: function (id, text, length) {
    orvaPage.setTitle(id, UTF8ToString(text, length));
  },
  orva_page_set_icon: function (id, argb, width, height) {
    orvaPage.setIcon(id, HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height), width, height);
  },
  orva_page_present: function (id, pixels, width, height, rects, count) {
    orvaPage.present(id, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                     height, Array.from(HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count)));
  },
  // The one call that waits: Asyncify unwinds the program's stack here and
  // rewinds it when the page wakes it, from its next event or the timer.
  orva_page_wait__deps: ['$Asyncify'],
  orva_page_wait: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      orvaPage.sleep(timeoutMs >>> 0, function () { wakeUp(0); });
    });
  },
  orva_page_set_clipboard: function (text, length) {
    orvaPage.setClipboard(UTF8ToString(text, length));
  },
  orva_page_clipboard: function () {
    var text = orvaPage.clipboard();
    return text === null ? 0 : allocateUTF8(text);
  },
  orva_page_program_ended__deps: ['$FS', '$ENV'],
  orva_page_program_ended: function () { orvaPage.programEnded(FS); },
});
