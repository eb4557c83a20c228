/*
 * Runs convertSectionText over small HTML pages built in memory and checks the words it yields:
 * their text, their order and their marks for paragraphs, centring, size, bold, italic,
 * indentation and buttons. Each page body passes through convert, which wraps it in a fixed head
 * that ends in the body marker and adds closing tags, then names the memory file after the
 * section. texts and word reduce the result to strings or pick one word by its text. The tests on
 * the VfsTest fixture write files into the virtual file system and check which file
 * loadSectionText reads for a section, and what it reports through a MessageQueue when nothing
 * opens.
 */
#include "app/message_queue.h"
#include "book/section_text.h"
#include "fs/vfs.h"
#include "support/test_env.h"

#include <string>
#include <vector>

namespace {

// The head ends with the body marker line, so the title is skipped;
// WithoutBodyMarkerTheWholeFileIsConverted shows that without the marker the title text becomes
// words too.
const char* const HEAD = "<html>\n<head><title>Skipped</title></head>\n<body>\n<div id=\"body\">\n";

// The section name is used both as the memory file's name and as the converter's argument, because
// several tests expect handling that depends on it, such as toc entries, the levels list and the
// footnotz page.
std::vector<PageWord> convert(const std::string& body, const std::string& section = "sect1") {
    DataFile f = openMemoryRead(HEAD + body + "\n</div>\n</body>\n</html>\n", section + ".htm");
    std::vector<PageWord> words;
    convertSectionText(f, section, words);
    return words;
}

// Keeps only each word's text so that a whole list can be compared in one EXPECT_EQ; the marks are
// then checked by index.
std::vector<std::string> texts(const std::vector<PageWord>& words) {
    std::vector<std::string> out;
    for (const PageWord& w : words)
        out.push_back(w.text);
    return out;
}

using Texts = std::vector<std::string>;

// Returns the first word with the given text; on no match it records a non-fatal failure and
// returns a static default word, so the caller still gets a valid reference whose fields it can
// read.
const PageWord& word(const std::vector<PageWord>& words, const std::string& text) {
    for (const PageWord& w : words)
        if (w.text == text) return w;
    static PageWord none;
    ADD_FAILURE() << "no word " << text;
    return none;
}

} // namespace

TEST(SectionTextWords, DashesBecomeWordsOfTheirOwn) {
    EXPECT_EQ(texts(convert("<p>He said--no more.</p>")),
              (Texts{"He", "said", "--", "no", "more."}));
    // The multi-byte sequence between the two words is split out the same way as the double
    // hyphen.
    EXPECT_EQ(texts(convert("<p>Wait\xE2\x80\x94there.</p>")),
              (Texts{"Wait", "\xE2\x80\x94", "there."}));
    // A token that starts with the dash keeps it glued (only inner dashes split).
    EXPECT_EQ(texts(convert("--x")), (Texts{"--x"}));
    // Inside a paragraph the same leading dash is split off, unlike the bare token just above.
    EXPECT_EQ(texts(convert("<p>--x</p>")), (Texts{"--", "x"}));
}

TEST(SectionTextWords, ClosingTagBeforeAFullStopGluesTheStopToTheLink) {
    // The full stop after </a> joins the last word of the link, giving "2." rather than a word of
    // its own.
    auto w = convert("<p class=\"choice\">If you wish to fight, <a href=\"sect2.htm\">turn to "
                     "2</a>.</p>");
    EXPECT_EQ(texts(w), (Texts{"If", "you", "wish", "to", "fight,", "turn", "to", "2."}));
    EXPECT_TRUE(w.back().endParagraph);
    EXPECT_TRUE(w[0].newParagraph);
    // A choice paragraph marks its first word with one left tab and a hang indent of two.
    EXPECT_EQ(w[0].leftTabs, 1);
    EXPECT_EQ(w[0].hangIndent, 2);
}

// newParagraph goes only on the first word of a paragraph that follows earlier words, so the
// page's first word has it false, while each paragraph's last word carries endParagraph.
TEST(SectionTextWords, ParagraphMarkOnlyAfterTheFirstWord) {
    auto w = convert("<p>First words.</p>\n<p>Second paragraph.</p>");
    ASSERT_EQ(texts(w), (Texts{"First", "words.", "Second", "paragraph."}));
    EXPECT_FALSE(w[0].newParagraph);
    EXPECT_TRUE(w[1].endParagraph);
    EXPECT_TRUE(w[2].newParagraph);
}

TEST(SectionTextWords, HeadingsAreCentredBoldAndSizedByLevel) {
    auto w = convert("<h2>Alone</h2>");
    ASSERT_EQ(w.size(), 1u);
    // An h2 gives size 140; the describeWord test shows 130 for h3, and h1 below gives 150.
    EXPECT_EQ(w[0].size, 140);
    EXPECT_TRUE(w[0].bold);
    EXPECT_TRUE(w[0].beginCentre);
    EXPECT_TRUE(w[0].endCentre);
    EXPECT_FALSE(w[0].newParagraph); // nothing before it

    w = convert("<p>Text</p>\n<h1>The Long Title</h1>\n<p>after</p>");
    ASSERT_EQ(texts(w), (Texts{"Text", "The", "Long", "Title", "after"}));
    // All three words of the heading share its size and bold; beginCentre sits on the first word
    // and endCentre on the last.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w[i].size, 150) << i;
        EXPECT_TRUE(w[i].bold) << i;
    }
    EXPECT_TRUE(w[1].newParagraph);
    EXPECT_TRUE(w[1].beginCentre);
    EXPECT_TRUE(w[3].endCentre);
    EXPECT_EQ(w[4].size, 100);
    EXPECT_FALSE(w[4].bold);
    // Level six gives 100, the same size the plain word after the h1 keeps.
    EXPECT_EQ(convert("<h6>x</h6>")[0].size, 100);
}

// Both i and cite set italic and strong sets bold; each flag ends with its closing tag, as the
// plain words after the spans show.
TEST(SectionTextWords, ItalicAndBoldSpans) {
    auto w = convert("<p>a <i>word</i> after <cite>The Book of Ways</cite> <strong>big "
                     "bold</strong> plain</p>");
    ASSERT_EQ(texts(w),
              (Texts{"a", "word", "after", "The", "Book", "of", "Ways", "big", "bold", "plain"}));
    EXPECT_FALSE(w[0].italic);
    EXPECT_TRUE(w[1].italic);
    EXPECT_FALSE(w[2].italic);
    for (int i = 3; i <= 6; ++i)
        EXPECT_TRUE(w[i].italic) << w[i].text;
    EXPECT_TRUE(w[7].bold);
    EXPECT_TRUE(w[8].bold);
    EXPECT_FALSE(w[9].bold);
}

TEST(SectionTextWords, IllustrationsBecomeNamedPlaceholders) {
    auto w = convert("<p>Before.</p>\n<div class=\"illustration\"><img alt=\"illustration\" "
                     "src=\"ill3.png\" width=\"386\" height=\"600\" /></div>\n<p>After.</p>");
    // An illustration image becomes one word, "illustration:" followed by the file name without
    // its extension, and that word forms a centred paragraph of its own.
    ASSERT_EQ(texts(w), (Texts{"Before.", "illustration:ill3", "After."}));
    const PageWord& ill = w[1];
    EXPECT_TRUE(ill.newParagraph && ill.endParagraph && ill.beginCentre && ill.endCentre);
    EXPECT_EQ(ill.addLines, 0);

    // The alt text may be bracketed and the source a .gif; the extension is still dropped from the
    // name.
    EXPECT_EQ(texts(convert("<img alt=\"[illustration]\" src=\"small7.gif\" />")),
              (Texts{"illustration:small7"}));
    // Without a src the word has no name part.
    EXPECT_EQ(texts(convert("<img alt=\"illustration\" />")), (Texts{"illustration"}));
    // Other pictures are plain tags without a word.
    EXPECT_TRUE(convert("<img alt=\"map\" src=\"map.png\" />").empty());
}

// Only the first combat paragraph gets the Fight word in front of it; each combat paragraph begins
// centred.
TEST(SectionTextWords, OneFightPlaceholderPerSection) {
    auto w = convert("<p>Text.</p>\n<p class=\"combat\">Wolf: COMBAT SKILL 14</p>\n"
                     "<p class=\"combat\">Wolf: COMBAT SKILL 12</p>");
    EXPECT_EQ(texts(w), (Texts{"Text.", "Fight", "Wolf:", "COMBAT", "SKILL", "14",
                               "Wolf:", "COMBAT", "SKILL", "12"}));
    const PageWord& fight = w[1];
    EXPECT_TRUE(fight.newParagraph && fight.endParagraph && fight.beginCentre && fight.endCentre);
    EXPECT_TRUE(w[2].beginCentre);
    EXPECT_TRUE(w[6].beginCentre);
    // Within an enemy line the words COMBAT and SKILL are size 80, while the number after them
    // keeps 100.
    EXPECT_EQ(w[3].size, 80);
    EXPECT_EQ(w[4].size, 80);
    EXPECT_EQ(w[5].size, 100);
}

// Under the section name toc each item ends the entry before it, so the first item's last word and
// the list's last word get endParagraph and the first word does not.
TEST(SectionTextWords, TableOfContentsItemsEndThePreviousEntry) {
    auto w = convert("<ul>\n<li><a href=\"title.htm\">Title Page</a></li>\n"
                     "<li><a href=\"tssf.htm\">The Story So Far</a></li>\n</ul>",
                     "toc");
    ASSERT_EQ(texts(w), (Texts{"Title", "Page", "The", "Story", "So", "Far"}));
    EXPECT_TRUE(w[1].endParagraph);
    EXPECT_FALSE(w[0].endParagraph);
    EXPECT_TRUE(w[5].endParagraph);
}

TEST(SectionTextWords, OrderedListsAreNumberedAndRestart) {
    auto w = convert("<p>Rules:</p>\n<ol>\n<li>Eat.</li>\n<li>Rest well.</li>\n</ol>\n"
                     "<p>More:</p>\n<ol>\n<li>Again.</li>\n</ol>",
                     "gamerulz");
    // Numbering restarts at "1." for the second list.
    ASSERT_EQ(texts(w),
              (Texts{"Rules:", "1.", "Eat.", "2.", "Rest", "well.", "More:", "1.", "Again."}));
    // The number word carries the item's tab and hang indent, and the text after it has no tab of
    // its own.
    EXPECT_EQ(w[1].hangIndent, 1);
    EXPECT_EQ(w[1].leftTabs, 1); // the item's indent rides on its number
    EXPECT_EQ(w[2].leftTabs, 0);
    EXPECT_TRUE(w[2].endParagraph);
    EXPECT_TRUE(w[5].endParagraph);
    // "levels" opens the first item with a blank line.
    auto levels = convert("<p>Ranks</p>\n<ol>\n<li>Novice</li>\n</ol>", "levels");
    EXPECT_TRUE(word(levels, "1.").newParagraph);
    EXPECT_FALSE(word(levels, "Novice").newParagraph);
}

TEST(SectionTextWords, UnorderedListItemsIndentWithoutNumbers) {
    // Unordered items get the same single tab and hang indent as numbered ones, but no number
    // word.
    auto w = convert("<ul>\n<li>Sword</li>\n<li>Rope</li>\n</ul>", "equipmnt");
    ASSERT_EQ(texts(w), (Texts{"Sword", "Rope"}));
    EXPECT_EQ(w[0].leftTabs, 1);
    EXPECT_EQ(w[0].hangIndent, 1);
}

TEST(SectionTextWords, CopyrightParagraphStopsTheConversion) {
    auto w = convert("<p>The end of it.</p>\n<p class=\"copyright\">Copyright 2015 Someone.</p>\n"
                     "<p>Never</p>");
    EXPECT_EQ(texts(w), (Texts{"The", "end", "of", "it."}));
    EXPECT_TRUE(w.back().endParagraph);
}

TEST(SectionTextWords, WithoutBodyMarkerTheWholeFileIsConverted) {
    DataFile f = openMemoryRead("<html><title>Top</title>\n<p>Body text</p>\n", "x.htm");
    std::vector<PageWord> w;
    convertSectionText(f, "sect9", w);
    // Without the marker, conversion starts at the top of the file, so the title text "Top" comes
    // first.
    EXPECT_EQ(texts(w), (Texts{"Top", "Body", "text"}));

    // With the marker, the head is skipped; indentation (spaces or tabs) does not matter.
    DataFile g =
        openMemoryRead("<title>Top</title>\n\t  <div id=\"body\">  \r\n<p>Body</p>\r\n", "x.htm");
    // The marker line is still found with leading tabs and spaces before it and trailing spaces
    // and a CRLF after it.
    w.clear();
    convertSectionText(g, "sect9", w);
    EXPECT_EQ(texts(w), (Texts{"Body"}));
}

// wordId counts from 0 in output order; bare text outside any tag still gets endParagraph on its
// last word, and an empty body gives no words at all.
TEST(SectionTextWords, WordsAreNumberedAndTheLastEndsItsParagraph) {
    auto w = convert("one two\nthree");
    ASSERT_EQ(w.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w[i].wordId, i);
    EXPECT_TRUE(w[2].endParagraph);
    EXPECT_FALSE(w[1].endParagraph);
    EXPECT_TRUE(convert("").empty());
}

TEST(SectionTextWords, FootnoteMarkersAndBodies) {
    auto w = convert("<p>A word<a href=\"footnotz.htm#f1\">1</a> here.</p>\n"
                     "<div id=\"footnotes\">\n"
                     "<p>[<a href=\"sect3.htm#foot1\">1</a>] The note itself.</p>\n</div>");
    // A footnote link in the text becomes FOOTNOTE:1, and the bracketed number that opens the note
    // in the footnotes div becomes FOOTNOTE:[1]; both words are size 70.
    ASSERT_EQ(texts(w), (Texts{"A", "word", "FOOTNOTE:1", "here.", "FOOTNOTE:[1]", "The", "note",
                               "itself."}));
    EXPECT_EQ(w[2].size, 70);
    EXPECT_EQ(w[4].size, 70);
    // A marker that stands alone after its link is prefixed by the link's own pass.
    auto alone = convert("<p>word <a href=\"footnotz.htm#f2\">2</a></p>");
    EXPECT_EQ(texts(alone), (Texts{"word", "FOOTNOTE:2"}));
    // In the footnotes page every footnote starts a word of its own.
    auto page = convert("<div class=\"footnote\">first</div><div class=\"footnote\">second</div>",
                        "footnotz");
    EXPECT_EQ(texts(page), (Texts{"first", "second"}));
}

TEST(SectionTextWords, EntitiesBracketsAndComments) {
    // &amp; becomes "&", &nbsp; and the two-byte sequence after c both split words, a line
    // starting with ## is dropped, a word wrapped in asterisks is dropped, and words in round or
    // square brackets stay whole.
    auto w = convert("<p>Salt &amp; iron (rare) [note] a&nbsp;b c\xC2\xA0"
                     "d \xC2\xA9 2015</p>\n## a comment line\n<p>x *Blank* end</p>");
    EXPECT_EQ(texts(w), (Texts{"Salt", "&", "iron", "(rare)", "[note]", "a", "b", "c", "d",
                               "\xC2\xA9", "2015", "x", "end"}));
}

TEST(SectionTextWords, LineBreaksEndLinesAndCountBlankLines) {
    // Each <br /> sets endParagraph on the word before it; the first word, ended by a single
    // break, adds no blank lines.
    auto w = convert("<p>one<br />two<br /><br />three</p>");
    ASSERT_EQ(texts(w), (Texts{"one", "two", "three"}));
    EXPECT_TRUE(w[0].endParagraph);
    EXPECT_EQ(w[0].addLines, 0);
    EXPECT_TRUE(w[1].endParagraph);
}

TEST(SectionTextWords, DefinitionListsIndentTheirDescriptions) {
    // Terms come out bold and end their line; the words of each description get one tab and a hang
    // indent, and the last of them ends the paragraph.
    auto w = convert("<dl>\n<dt>Sword</dt>\n<dd>Sharp and long.</dd>\n<dt>Axe</dt>\n"
                     "<dd>Heavy.</dd>\n</dl>",
                     "discplnz");
    ASSERT_EQ(texts(w), (Texts{"Sword", "Sharp", "and", "long.", "Axe", "Heavy."}));
    EXPECT_TRUE(w[0].bold);
    EXPECT_TRUE(w[0].endParagraph);
    EXPECT_EQ(w[1].hangIndent, 1);
    EXPECT_EQ(w[1].leftTabs, 1);
    EXPECT_FALSE(w[2].bold);
    EXPECT_TRUE(w[3].endParagraph);
    EXPECT_TRUE(w[4].bold);
}

TEST(SectionTextWords, UnfinishedTagEndsTheConversion) {
    // A tag still open at the end of the page stops the conversion and keeps the words already
    // found.
    auto w = convert("<p>kept words</p>\n<a href=\"never");
    EXPECT_EQ(texts(w), (Texts{"kept", "words"}));
    // A stray "<" never closed swallows the rest of the page, but nothing blows up.
    std::string longPage = "<p>start a < b";
    // Twenty thousand filler repeats put the unclosed "<" far from the end of the input, so the
    // whole remainder has to be consumed.
    for (int i = 0; i < 20000; ++i)
        longPage += " filler<i>x</i>";
    auto v = convert(longPage);
    EXPECT_EQ(texts(v), (Texts{"start", "a"}));
}

TEST(SectionTextWords, OverlongTagsAndWordsKeepTheRestOfThePage) {
    // An attribute run of 20000 letters inside one tag is skipped without losing the words after
    // the tag.
    const std::string many(20000, 'a');
    EXPECT_EQ(texts(convert("<p " + many + ">tail</p> after")), (Texts{"tail", "after"}));
    // Spread over many tokens, and a long word without tags.
    std::string spread = "<p>first</p><a href=\"x";
    // Three thousand attributes spread one long tag over many space-separated tokens.
    for (int i = 0; i < 3000; ++i)
        spread += " attr" + std::to_string(i);
    spread += "\">link</a> <p>" + many + " last</p>";
    auto w = convert(spread);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].text, "first");
    EXPECT_EQ(w[1].text, "link");
    // The 20000-letter word comes through whole, and since it opens its paragraph it keeps
    // newParagraph.
    EXPECT_EQ(w[2].text, many);
    EXPECT_EQ(w[3].text, "last");
    EXPECT_TRUE(w[2].newParagraph);
}

// describeWord prints the wordId, a tab, the text, a tab, and then only the marks that differ from
// a default word, in the order shown: paragraph, centre, size, bold, then tabs and button fields.
TEST(SectionTextWords, DescribeWordListsOnlyNonDefaultMarks) {
    auto w = convert("<p>Plain</p>\n<h3>Head</h3>");
    EXPECT_EQ(describeWord(w[0]), "0\tPlain\tEND_P");
    EXPECT_EQ(describeWord(w[1]), "1\tHead\tNEW_P END_P BEGIN_C END_C SIZE:130 BOLD");
    // A default-built word has wordId 0, so its line starts with 0 even though it was never
    // converted.
    PageWord b;
    b.text = "go";
    b.isButton = true;
    b.buttonId = 3;
    b.leftTabs = 1;
    EXPECT_EQ(describeWord(b), "0\tgo\tLEFT_TABS:1 IS_BUTTON BUTTON_ID:3");
}

class SectionTextSource : public VfsTest {
protected:
    // Each test gets its own queue, so pending holds only the messages raised by that test.
    MessageQueue messages;
};

// An archive-layout path under the book code is read while it is the only file; once a file sits
// directly in the book folder that one is loaded instead, and each load clears buttons left over
// from before.
TEST_F(SectionTextSource, UnpackedFolderArchiveLayoutThenBlank) {
    SectionPage page;
    page.bookCode = "01ftak";
    vfsWriteAll("01ftak/en/xhtml/gs/01ftak/sect1.htm", "<p>archive</p>");
    ASSERT_TRUE(loadSectionText(page, "sect1", messages));
    EXPECT_EQ(texts(page.words), (Texts{"archive"}));

    vfsWriteAll("01ftak/sect1.htm", "<p>folder</p>");
    page.buttons.push_back(SectionButton());
    ASSERT_TRUE(loadSectionText(page, "sect1", messages));
    EXPECT_EQ(texts(page.words), (Texts{"folder"}));
    EXPECT_TRUE(page.buttons.empty());
    EXPECT_EQ(page.sectionName, "sect1");

    // When neither path has the section, data/misc/blank.dat is read and the page is renamed
    // blank; the file is stored through shiftBytes and still yields its plain words.
    vfsWriteAll("data/misc/blank.dat", shiftBytes("<p>Nothing here</p>"));
    ASSERT_TRUE(loadSectionText(page, "sect2", messages));
    EXPECT_EQ(page.sectionName, "blank");
    EXPECT_EQ(texts(page.words), (Texts{"Nothing", "here"}));
}

TEST_F(SectionTextSource, NoticePagesComeFromTheMiscFolder) {
    SectionPage page;
    page.bookCode = "01ftak";
    vfsWriteAll("data/misc/notice.htm", "plain");
    vfsWriteAll("data/misc/notice3.htm", "third");
    ASSERT_TRUE(loadSectionText(page, "notice", messages));
    EXPECT_EQ(texts(page.words), (Texts{"plain"}));
    // With noticeNumber 3 the file notice3.htm is read in place of notice.htm.
    page.noticeNumber = 3;
    ASSERT_TRUE(loadSectionText(page, "notice", messages));
    EXPECT_EQ(texts(page.words), (Texts{"third"}));
}

TEST_F(SectionTextSource, NothingToOpenLeavesAnEmptyPage) {
    SectionPage page;
    page.bookCode = "01ftak";
    page.words.resize(3);
    // With no section file and no blank.dat the call returns false, clears the words left from
    // before and queues exactly one message with an OK caption.
    EXPECT_FALSE(loadSectionText(page, "sect5", messages));
    EXPECT_TRUE(page.words.empty());
    ASSERT_EQ(messages.pending.size(), 1u);
    EXPECT_EQ(messages.pending[0].title, "No htm file, & no blank.dat");
    EXPECT_EQ(messages.pending[0].text,
              "Couldn't even open 'blank.dat'. This is really bad!\n");
    EXPECT_EQ(messages.pending[0].caption1, "OK");
}
