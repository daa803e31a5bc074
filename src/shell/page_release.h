#pragma once

// Gives the system back memory that the process holds but no longer reads, for a window
// that idles: kept, it would count until the program ends.
class PageRelease {
public:
    // The heap's free pages. The copies a texture upload converts and drops, 370 kB a card
    // face, otherwise stay in the render thread's heap as free blocks.
    static void FreeHeap();
    // The pages of the font files FreeType maps, which a new glyph or a text laid out reads:
    // read-only mappings of files, so a page read again comes from the file (the system's
    // cache) as it did the first time.
    static void FontFiles();
};
