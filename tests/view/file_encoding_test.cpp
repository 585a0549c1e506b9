// Texts in their file encodings through Open, Save and Save As: what goes in comes out byte
// for byte, the viewer reads the Shift-JIS form, and no save writes '?' for a character.
#include <optional>
#include <string>

#include "support/files.h"
#include "support/hex.h"
#include "view_fixture.h"

namespace {

constexpr TextEncoding kSjis = TextEncoding::kShiftJis;
constexpr TextEncoding kUtf8 = TextEncoding::kUtf8;

class FileEncodingTest : public ViewTest {
 protected:
  std::string Path(const std::string& name) const { return dir.Path(name); }
  // Opens the file through the dialog with the encoding chosen there.
  void Open(const std::string& name, const std::string& bytes, TextEncoding encoding) {
    ASSERT_TRUE(WriteBytes(Path(name), bytes));
    form.open_paths.push_back(Path(name));
    form.open_encodings.push_back(encoding);
    view.OnFileOpen();
    ASSERT_TRUE(form.errors.empty()) << form.errors.front();
  }
  // Save As with the encoding chosen in the dialog (none: as proposed).
  void SaveAs(const std::string& name, std::optional<TextEncoding> encoding = std::nullopt) {
    form.save_paths.push_back(Path(name));
    if (encoding)
      form.save_encodings.push_back(*encoding);
    view.OnFileSaveAs();
  }

  TempDir dir{"tobiuox-encodings"};
};

TEST_F(FileEncodingTest, OpenThenSaveRewritesEachEncodingByteForByte) {
  const struct {
    const char* name;
    TextEncoding encoding;
    std::string bytes;
    std::string shift_jis;  // what the viewer reads
  } files[] = {
      {"shift-jis", kSjis, "\x93\xFA\x96\x7B \\~\r\n\x80\xFD\x82\r\n\x87\x90\r\n",
       "\x93\xFA\x96\x7B \\~\r\n\x80\xFD\x82\r\n\x87\x90\r\n"},
      {"utf-8", kUtf8,
       "\xE6\x97\xA5\xE6\x9C\xAC \\~\r\n\xEF\xBD\xB1"
       "a\rb\r\n",
       "\x93\xFA\x96\x7B \\~\r\n\xB1"
       "a\rb\r\n"},
      {"utf-8 with BOM", kUtf8, "\xEF\xBB\xBF\xE3\x81\x82\r\n", "\x82\xA0\r\n"},
      {"utf-8, bad bytes", kUtf8, "\xFF\xE3\x81\r\n\xED\xA0\x80\xEF\x9C\x82\xC0\xAF\r\n",
       "\xFF\xE3\x81\r\n\xED\xA0\x80\xEF\x9C\x82\xC0\xAF\r\n"},
      {"utf-8, no Shift-JIS code", kUtf8, "\xF0\x9F\x98\x80\xE2\x98\x83\xE3\x80\x9C\r\n",
       "??\x81\x60\r\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string in = std::string(f.name) + ".txt";
    Open(in, f.bytes, f.encoding);
    EXPECT_EQ(view.File().encoding, f.encoding);
    EXPECT_EQ(Hex(form.GetEditorText()), Hex(f.shift_jis));
    EXPECT_FALSE(view.IsModified());
    view.File().path = Path("saved-" + in);
    view.OnFileSave();
    EXPECT_EQ(Hex(ReadBytes(Path("saved-" + in))), Hex(f.bytes));
    SaveAs("again-" + in);  // the dialog proposes the text's encoding
    EXPECT_EQ(form.proposed_encodings.back(), f.encoding);
    EXPECT_EQ(Hex(ReadBytes(Path("again-" + in))), Hex(f.bytes));
    EXPECT_TRUE(form.errors.empty());
  }
}

TEST_F(FileEncodingTest, TheViewerDrawsTheShiftJisFormOfAUtf8Text) {
  Open("wave.txt", "\xE3\x80\x9C\xF0\x9F\x98\x80\r\n", kUtf8);  // WAVE DASH, an emoji
  EXPECT_EQ(form.CheckedReading(), Reading::kSjis);
  EXPECT_TRUE(Wide(1, 1, 0x81, 0x60));
  EXPECT_TRUE(Narrow(13, 1, '?'));
}

TEST_F(FileEncodingTest, SaveAsChangesTheEncodingAndNewStartsAsShiftJis) {
  Open("a.txt", "\x82\xA0\x5C\r\n", kSjis);
  SaveAs("a8.txt", kUtf8);
  EXPECT_EQ(Hex(ReadBytes(Path("a8.txt"))), Hex("\xE3\x81\x82\\\r\n"));
  EXPECT_EQ(view.File().encoding, kUtf8);
  EXPECT_EQ(form.Caption(), "Tobiuo X  " + Path("a8.txt"));
  Edit("\x82\xA2\r\n");
  view.OnFileSave();  // Save keeps the text's encoding
  EXPECT_EQ(Hex(ReadBytes(Path("a8.txt"))), Hex("\xE3\x81\x84\r\n"));
  // A UTF-8 text's byte order mark goes with it only into UTF-8.
  Open("bom.txt", "\xEF\xBB\xBF\xE3\x81\x82\r\n", kUtf8);
  SaveAs("bom-sjis.txt", kSjis);
  EXPECT_EQ(Hex(ReadBytes(Path("bom-sjis.txt"))), Hex("\x82\xA0\r\n"));
  SaveAs("bom-again.txt", kUtf8);
  EXPECT_EQ(Hex(ReadBytes(Path("bom-again.txt"))), Hex("\xE3\x81\x82\r\n"));
  form.answers.push_back(Answer::kNo);
  view.OnFileNew();
  EXPECT_EQ(view.File().encoding, kSjis);
  form.open_paths.push_back(Path("none.txt"));
  view.OnFileOpen();
  EXPECT_EQ(form.proposed_open_encodings.back(), std::nullopt);  // Automatic
}

TEST_F(FileEncodingTest, ShiftJisIsNeverWrittenWithQuestionMarksForCharacters) {
  const std::string bytes = "ok\r\n\xE3\x81\x82\xF0\x9F\x98\x80 \xE2\x98\x83\r\n";
  Open("emoji.txt", bytes, kUtf8);
  SaveAs("emoji-sjis.txt", kSjis);
  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_EQ(form.errors[0], Path("emoji-sjis.txt") +
                                " cannot be saved as Shift-JIS: 2 characters of the text (the "
                                "first at line 2, character 2) have no Shift-JIS code. Save it "
                                "as UTF-8, or replace them.");
  EXPECT_TRUE(ReadBytes(Path("emoji-sjis.txt")).empty());  // nothing written
  EXPECT_EQ(view.File().path, Path("emoji.txt"));
  EXPECT_EQ(view.File().encoding, kUtf8);
  view.OnFileSave();
  EXPECT_EQ(Hex(ReadBytes(Path("emoji.txt"))), Hex(bytes));
  EXPECT_EQ(form.errors.size(), 1u);

  // One character: the message speaks of it in the singular.
  form.errors.clear();
  Open("snowman.txt", "\xE2\x98\x83", kUtf8);
  SaveAs("snowman-sjis.txt", kSjis);
  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_EQ(form.errors[0], Path("snowman-sjis.txt") +
                                " cannot be saved as Shift-JIS: 1 character of the text (the "
                                "first at line 1, character 1) has no Shift-JIS code. Save it "
                                "as UTF-8, or replace it.");
}

TEST_F(FileEncodingTest, AutomaticReadsValidUtf8BeyondAsciiAsUtf8AndAHandChoiceWins) {
  const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\r\n";  // 日本 in UTF-8
  const std::string sjis = "\x93\xFA\x96\x7B\r\n";          // 日本 in Shift-JIS
  ASSERT_TRUE(WriteBytes(Path("u.txt"), utf8));
  ASSERT_TRUE(WriteBytes(Path("s.txt"), sjis));
  const struct {
    const char* name;
    std::string file;
    std::optional<TextEncoding> chosen;
    TextEncoding encoding;
    std::string shift_jis;
  } cases[] = {
      {"UTF-8, Automatic", "u.txt", std::nullopt, kUtf8, sjis},
      {"Shift-JIS, Automatic", "s.txt", std::nullopt, kSjis, sjis},
      {"UTF-8 bytes, Shift-JIS by hand", "u.txt", kSjis, kSjis, utf8},
      {"Shift-JIS bytes, UTF-8 by hand", "s.txt", kUtf8, kUtf8, sjis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.open_paths.push_back(Path(c.file));
    form.open_encodings.push_back(c.chosen);
    view.OnFileOpen();
    EXPECT_EQ(form.proposed_open_encodings.back(), std::nullopt);  // Automatic is the default
    EXPECT_EQ(view.File().encoding, c.encoding);
    EXPECT_EQ(Hex(form.GetEditorText()), Hex(c.shift_jis));
  }
  // A file named on the command line and a dropped file are read as Automatic reads them.
  ASSERT_TRUE(view.OpenFile(Path("u.txt")));
  EXPECT_EQ(view.File().encoding, kUtf8);
  ASSERT_TRUE(view.OnDropFile(Path("s.txt")));
  EXPECT_EQ(view.File().encoding, kSjis);
  ASSERT_TRUE(view.OnDropFile(Path("u.txt")));
  EXPECT_EQ(view.File().encoding, kUtf8);
  EXPECT_EQ(Hex(form.GetEditorText()), Hex(sjis));
  // Save As proposes the text's encoding, and Save writes it back unchanged.
  view.OnFileSave();
  EXPECT_EQ(Hex(ReadBytes(Path("u.txt"))), Hex(utf8));
  SaveAs("u2.txt");
  EXPECT_EQ(form.proposed_encodings.back(), kUtf8);
  EXPECT_TRUE(form.errors.empty());
}

}  // namespace
