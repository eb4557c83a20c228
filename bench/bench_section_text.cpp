// Turning section XHTML into words: the converter alone on in-memory pages,
// and loadSectionText through the mounted demo archives (zip reading included).
// Each benchmark reports the median time per section as "median_us".
#include "app/message_queue.h"
#include "book/section_text.h"
#include "fs/vfs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// One section to convert. code is the book code, used as mount point and archive name ("" for the
// snippet); name is the file name without extension; bytes holds the whole page.
struct Page {
    std::string code, name, bytes;
};

// A section like the books' own: heading, paragraphs, styled words, a footnote,
// an illustration, a combat and three choices.
std::string snippetSection() {
    // The snippet is built in code, so BM_ConvertSnippet runs even when no demo archives have been
    // built.
    std::string s = "<html><head><title>Section 99</title></head><body>\n<div id=\"body\">\n"
                    "<h3><a id=\"sect99\">99</a></h3>\n";
    for (int p = 0; p < 6; ++p) {
        s += "<p>";
        // One word in nine is italic. Example: w = 4, 13, 22, 31, 40 gives five of the 45 words in
        // each of the six paragraphs.
        for (int w = 0; w < 45; ++w)
            s += w % 9 == 4 ? "<i>shadowed</i> " : "stonework ";
        s += "you said--nothing<a href=\"footnotz.htm#f1\">1</a>.</p>\n";
    }
    s += "<div class=\"illustration\"><img alt=\"illustration\" src=\"ill3.png\" /></div>\n"
         "<p class=\"combat\">Ash Wraith: COMBAT SKILL 17 &nbsp; ENDURANCE 22</p>\n";
    for (int c = 0; c < 3; ++c)
        s += "<p class=\"choice\">If you wish to go on, <a href=\"sect2.htm\">turn to 2</a>.</p>\n";
    s += "<p class=\"copyright\">Copyright.</p>\n</div></body></html>\n";
    return s;
}

std::vector<Page> demoPages() {
    std::vector<Page> pages;
    // The file system is taken down and set up again, so each benchmark mounts the archives
    // afresh.
    vfsDeinit();
    if (!vfsInit("bench")) return pages;
    // For each book, the folder number and the code that names both the archive and its mount
    // point.
    const char* codes[2][2] = {{"1", "01ftak"}, {"2", "02tdboh"}};
    for (auto& book : codes) {
        std::string code = book[1];
        std::string zip =
            std::string(QH_BUILD_DIR) + "/data/books/book" + book[0] + "/" + code + ".zip";
        // An archive that fails to mount adds no pages. If none mount, timePages skips the
        // benchmark with its error.
        if (!vfsMount(zip, code)) continue;
        std::string folder = code + "/en/xhtml/gs/" + code;
        for (const std::string& file : vfsList(folder)) {
            if (file.compare(0, 4, "sect") != 0) continue;
            // The name runs up to the first dot: "sect12.htm" becomes "sect12".
            Page page{code, file.substr(0, file.find('.')), ""};
            vfsReadAll(folder + "/" + file, page.bytes);
            pages.push_back(page);
        }
    }
    return pages;
}

// Takes a copy because it sorts. For an even count it returns the upper middle; example: {1, 2, 3,
// 4} gives 3. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Convert>
void timePages(benchmark::State& state, const std::vector<Page>& pages, Convert convert) {
    if (pages.empty()) {
        state.SkipWithError("no pages (build the demo books first)");
        return;
    }
    // Times are kept per section, and the reported figure is the median of each section's median,
    // so long sections do not dominate.
    std::vector<std::vector<double>> perPage(pages.size());
    for (auto _ : state) {
        for (size_t i = 0; i < pages.size(); ++i) {
            // Each benchmark iteration converts every page once. Each call is timed on its own
            // with steady_clock.
            auto start = std::chrono::steady_clock::now();
            convert(pages[i]);
            std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            perPage[i].push_back(took.count());
        }
    }
    std::vector<double> medians;
    for (auto& times : perPage)
        medians.push_back(median(times));
    state.counters["median_us"] = median(medians);
    state.counters["sections"] = static_cast<double>(pages.size());
    // One item is one section converted, so the item rate counts sections per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pages.size()));
}

} // namespace

static void BM_ConvertSnippet(benchmark::State& state) {
    std::vector<Page> pages{{"", "sect99", snippetSection()}};
    timePages(state, pages, [](const Page& p) {
        DataFile file = openMemoryRead(p.bytes, p.name + ".htm");
        std::vector<PageWord> words;
        convertSectionText(file, p.name, words);
        // Touching the result keeps the conversion from being optimised away.
        benchmark::DoNotOptimize(words.data());
    });
}
BENCHMARK(BM_ConvertSnippet);

static void BM_ConvertDemoSections(benchmark::State& state) {
    std::vector<Page> pages = demoPages();
    timePages(state, pages, [](const Page& p) {
        DataFile file = openMemoryRead(p.bytes, p.name + ".htm");
        std::vector<PageWord> words;
        convertSectionText(file, p.name, words);
        benchmark::DoNotOptimize(words.data());
    });
}
BENCHMARK(BM_ConvertDemoSections);

static void BM_LoadDemoSections(benchmark::State& state) {
    std::vector<Page> pages = demoPages();
    MessageQueue messages;
    timePages(state, pages, [&messages](const Page& p) {
        SectionPage page;
        // loadSectionText finds the page by book code and name in the mounted archives and ignores
        // p.bytes, so zip reading is timed too.
        page.bookCode = p.code;
        loadSectionText(page, p.name, messages);
        benchmark::DoNotOptimize(page.words.data());
    });
}
BENCHMARK(BM_LoadDemoSections);

// The check for a damaged page alone, on pages read from the archives: its
// share of BM_LoadDemoSections is what every page turn pays for it.
static void BM_DamagedPageCheck(benchmark::State& state) {
    std::vector<Page> pages = demoPages();
    std::vector<DataFile> files;
    for (const Page& p : pages) {
        SectionPage page;
        page.bookCode = p.code;
        // The first source path that opens is kept. Files are opened once, before any timing.
        for (const std::string& path : sectionSourcePaths(page, p.name)) {
            DataFile file = openRead(path);
            if (file.isOpen()) {
                files.push_back(std::move(file));
                break;
            }
        }
    }
    if (files.size() != pages.size()) {
        state.SkipWithError("a demo page did not open");
        return;
    }
    size_t next = 0;
    // Calls come in page order, so `next` modulo the count cycles through the files with each
    // page's own file, the counts being equal.
    timePages(state, pages, [&files, &next](const Page&) {
        benchmark::DoNotOptimize(pageBytesDamaged(files[next++ % files.size()]));
    });
    for (DataFile& file : files)
        closeFile(file);
}
BENCHMARK(BM_DamagedPageCheck);

BENCHMARK_MAIN();
