// The help text's rows, page layout, headings and key facts.
#include "console/help-text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using dunax::help_lines;
using dunax::help_msg;
using dunax::help_pages;
using dunax::help_width;

// Pages and rows are counted from 0 here, as in help_msg.
std::string_view row(int pg, int i) { return {help_msg[pg][i], help_width}; }

bool blank(std::string_view r) { return r.find_first_not_of(' ') == r.npos; }

// A page's text as one string: rows trimmed and joined by single blanks,
// runs of blanks collapsed, so a phrase is found across a line break.
std::string flowed(int pg) {
  std::string out;
  for (int i = 0; i < help_lines; ++i) {
    for (char c : row(pg, i)) {
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

int last_text_row(int pg) {
  int last = -1;
  for (int i = 0; i < help_lines; ++i)
    if (!blank(row(pg, i))) last = i;
  return last;
}

// The section headings and the page each stands on.
struct Heading {
  int pg;
  std::string_view text;
  bool opens_page;
};
constexpr Heading headings[] = {
    {1, "AM GROUNDWAVE PROPAGATION AND ITS CALCULATION:", true},
    {3, "USING DUNAX:", true},
    {3, "ENTER the DATA:", false},
    {3, "OPERATION:", false},
};

// The first row of each page's body: page 0 has its title on row 0 and
// three blank rows below it.
constexpr int body_start[help_pages] = {4, 0, 0, 0};

TEST(HelpText, HeadingsOpenParagraphsOnTheirPages) {
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.text);
    int found = -1;
    for (int i = 0; i < help_lines; ++i)
      if (row(h.pg, i).substr(0, h.text.size()) == h.text) found = i;
    ASSERT_GE(found, 0) << "not at the start of any row of page " << h.pg;
    if (h.opens_page) {
      EXPECT_EQ(found, 0);
    }
    if (found > 0) {
      EXPECT_TRUE(blank(row(h.pg, found - 1)));
    }
    const std::string_view after = row(h.pg, found).substr(h.text.size());
    EXPECT_EQ(after.substr(0, 1), " ");
    EXPECT_NE(after.substr(1, 1), " ") << "the text goes on after the heading";
  }
}

TEST(HelpText, FirstPageTitleThenBodyFromRowFiveToRowTwentyFour) {
  EXPECT_NE(row(0, 0).find("FLAT-EARTH GROUND-WAVE FIELD STRENGTH"), std::string_view::npos);
  EXPECT_NE(row(0, 0).find("APPROXIMATION"), std::string_view::npos);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(blank(row(0, i))) << "row " << i;
  EXPECT_FALSE(blank(row(0, 4)));
  EXPECT_EQ(last_text_row(0), help_lines - 1);
}

TEST(HelpText, LastPageEndsWithTheMarkAndThreeBlankRows) {
  const int pg = help_pages - 1;
  const int last = last_text_row(pg);
  EXPECT_EQ(last, help_lines - 4);
  const std::string_view r = row(pg, last);
  const std::string_view text = r.substr(0, r.find_last_not_of(' ') + 1);
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 4), " ###");
  for (int p = 0; p < help_pages; ++p) EXPECT_EQ(flowed(p).find("###") == std::string::npos, p != pg) << "page " << p;
}

// From the body's first row to its last text row: one blank row between
// paragraphs; a paragraph opens with exactly five blanks or with a heading;
// a row that goes on with a paragraph starts at column 1; no row ends in a
// hyphen, which would be a word split across rows.
TEST(HelpText, ParagraphLayout) {
  for (int pg = 0; pg < help_pages; ++pg) {
    const int last = last_text_row(pg);
    ASSERT_GE(last, body_start[pg]) << "page " << pg << " has no body";
    for (int i = body_start[pg]; i <= last; ++i) {
      SCOPED_TRACE(testing::Message() << "page " << pg << " row " << i);
      const std::string_view r = row(pg, i);
      const bool opens = i == body_start[pg] || blank(row(pg, i - 1));
      if (blank(r)) {
        EXPECT_FALSE(opens) << "two blank rows, or a blank row opening the body";
        continue;
      }
      EXPECT_NE(r[r.find_last_not_of(' ')], '-');
      if (!opens) {
        EXPECT_NE(r[0], ' ') << "a continued paragraph starts at column 1";
        continue;
      }
      bool heading = false;
      for (const Heading& h : headings) heading = heading || (h.pg == pg && r.substr(0, h.text.size()) == h.text);
      EXPECT_TRUE(heading || r.find_first_not_of(' ') == 5) << "a paragraph opens with five blanks or a heading: " << r;
    }
  }
}

// What the help tells of using DUNAX must agree with what the program does:
// the ranges that its cells accept, the rows of a table, the key that ends it.
TEST(HelpText, UsingDunaxStatesWhatTheTableDoes) {
  constexpr std::string_view facts[] = {
      "0.5 to 2.0 MHz", "0.1 to 5000 mmho/m", "1.0 to 100.0", "up to 15 lines", "Prt sc",
  };
  const int using_page = help_pages - 1;
  for (const std::string_view f : facts)
    EXPECT_NE(flowed(using_page).find(f), std::string::npos) << "the last page lacks \"" << f << '"';
}

}  // namespace
