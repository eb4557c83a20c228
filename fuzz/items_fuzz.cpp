// Item records, full and state-only: bounded, state records keep an ID of the
// catalogue, and a record written back reads back equal in all the full
// record carries (the two state flags travel in saves only).
#include "character/item_catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataFile f = fuzzFile(data, size, "items.txt", "items.dat");
    std::vector<Item> catalogue(3);
    for (int i = 0; i < 3; ++i)
        catalogue[static_cast<size_t>(i)].id = i;
    for (int n = 0; n < 64 && !atEnd(f); ++n) {
        Item it;
        bool closed = false;
        if (n % 2) {
            const ItemStateRead r = readItemState(f, catalogue, it);
            if (r == ItemStateRead::NotAnItem) {
                // Nothing was read: the word that stopped it goes, or the
                // loop would meet it again.
                std::string skipped;
                readValue(f, skipped);
                continue;
            }
            closed = r == ItemStateRead::Taken;
            if (closed) FUZZ_CHECK(it.id >= 0 && it.id < 3);
        } else {
            closed = readItem(f, it);
        }
        FUZZ_CHECK(it.bonuses.size() <= 16);
        if (!closed) break;
        DataFile w = openMemoryWrite("x.dat");
        int nesting = 0;
        writeItem(it, w, false, nesting);
        FUZZ_CHECK(nesting == 0);
        DataFile r = openMemoryRead(w.data, "x.dat");
        Item back;
        FUZZ_CHECK(readItem(r, back));
        Item carried = it;
        carried.zejarDulaga = false;
        carried.dessiStone = false;
        FUZZ_CHECK(back == carried);
        FUZZ_CHECK(r.repairs == 0);
    }
    return 0;
}
