#pragma once
// The print-script writer: every printed form describes its pages as drawing
// records through a PrintWriter. TPrintTool writes them to the script file
// that the previewer library shows; RecordingWriter keeps them in memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/disk/replace.h"
#include "core/store/files.h"

namespace morivo::sheet {

// The script every job writes into the data folder.
inline constexpr std::string_view kPrintScriptFileName = "PrnDemo.tmp";

// Colour number (0 to 15) of a colour letter code: N, R, G, B, W and their
// two-letter mixes in either order, "+" or "*" after them for the bright
// colour. Any other code, the empty one included, is 0 (black).
int ColorIndex(std::string_view code);

// A text made safe for one field of a record: every ";" byte becomes the
// full-width "；", every CR, LF and TAB byte a blank, wherever it stands
// (after a stray lead byte too), so no master text can end a field or a
// record early.
std::string SanitizeField(std::string_view text);

// What a layout writes: one call per drawing record. Coordinates and widths in
// 0.1 mm on the page, font sizes in points, colours as letter codes.
class PrintWriter {
 public:
  virtual ~PrintWriter() = default;
  // size in points, whole or in half points (a figure fitted to its cell).
  virtual void TextOut(int x, int y, std::string_view text, std::string_view font, double size,
                       std::string_view style, std::string_view colour,
                       std::string_view background) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, int width, int penStyle,
                    std::string_view colour) = 0;
  virtual void Box(int x1, int y1, int x2, int y2, int width, int penStyle,
                   std::string_view lineColour, std::string_view fillColour, int fillStyle) = 0;
  // The ellipse inscribed in the box x1, y1, x2, y2.
  virtual void Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
                      std::string_view lineColour, std::string_view fillColour,
                      int fillStyle) = 0;
  // Ends the page; what follows is on the next one.
  void NewPage() {
    ++pageEnds_;
    EndPage();
  }
  // Page ends written so far: a page's own bookkeeping (SheetPage's cell
  // edges) starts again when this changes, whoever ended the page.
  int PageEnds() const { return pageEnds_; }
  // The records that follow until EndField print the named field of the
  // form (a test asks for a field's text by its name); nothing is written.
  virtual void BeginField(std::string_view /*name*/) {}
  virtual void EndField() {}

 protected:
  virtual void EndPage() = 0;

 private:
  int pageEnds_ = 0;
};

// One record as it goes into the script: texts already sanitised, colours
// already numbers.
struct PrintRecord {
  enum class Kind { Text, Line, Box, Circle, PageEnd };
  Kind kind = Kind::Text;
  int page = 1;  // 1-based page the record is on
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Text: x1, y1 is the text's top-left
  std::string text, font, style, background;
  double size = 0;  // points
  int colour = 0;  // Text: font colour; Line, Box, Circle: pen colour
  int width = 0, penStyle = 0;
  int fillColour = 0, fillStyle = 0;
  std::string field;  // the form's field the record prints, when it is one
};

PrintRecord MakeTextRecord(int x, int y, std::string_view text, std::string_view font, double size,
                           std::string_view style, std::string_view colour,
                           std::string_view background);
PrintRecord MakeLineRecord(int x1, int y1, int x2, int y2, int width, int penStyle,
                           std::string_view colour);
PrintRecord MakeBoxRecord(PrintRecord::Kind kind, int x1, int y1, int x2, int y2, int width,
                          int penStyle, std::string_view lineColour,
                          std::string_view fillColour, int fillStyle);

// The bytes a record takes in the script, line ends included: the record line
// and an empty line, or "E" alone for a page end.
std::string FormatRecord(const PrintRecord& record);
void AppendRecord(std::string& out, const PrintRecord& record);

// What the preview is called with at the end of a job.
struct PrintJob {
  std::string caption;             // cp932; empty keeps the preview's title
  // What is printed, cp932, where the caption does not say it all (the
  // prefecture of a sheet): a PDF of the job is proposed under this name.
  // Empty: the caption names it.
  std::string documentName = {};
  std::string formFileName;        // cp932; empty: no form file
  std::filesystem::path scriptPath;
  int paperSize = 0;               // Windows paper code, 9 is A4; 0 keeps the printer's
  int orientation = 0;             // 1 landscape, anything else portrait
  int topOffset = 0, leftOffset = 0;  // 0.1 mm
  bool printForm = true;
  bool showDialog = true;
};

// A path as cp932 text, as the library's interface takes file names; nothing
// when a character of it has no cp932 form.
std::optional<std::string> PathToCp932(const std::filesystem::path& path);

// Shows a finished script. The program installs the library's preview; tests
// install a recorder.
using PreviewHandler = std::function<void(const PrintJob&)>;
void SetPreviewHandler(PreviewHandler handler);
// The handler in use now.
PreviewHandler CurrentPreviewHandler();

// Puts a handler in place for the life of the guard and then the one before
// it back, also when a test's assertion leaves the scope early.
template <class Handler, void (*Set)(Handler), Handler (*Get)()>
class ScopedHandler {
 public:
  explicit ScopedHandler(Handler handler) : previous_(Get()) { Set(std::move(handler)); }
  ~ScopedHandler() { Set(std::move(previous_)); }
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  Handler previous_;
};
using ScopedPreviewHandler = ScopedHandler<PreviewHandler, &SetPreviewHandler, &CurrentPreviewHandler>;

// Writes one print script. Each object holds its own job; a layout that calls
// a helper passes the writer on instead of making a second one.
// The script is written as a store is: into a new file beside it, which
// only a successful CloseFile renames over the name, so nothing at the name
// (a link, a pipe, another user's file) is followed or written into, and a
// job that fails or is never closed leaves the old script as it was.
class TPrintTool : public PrintWriter {
 public:
  TPrintTool() = default;
  ~TPrintTool() override;
  TPrintTool(const TPrintTool&) = delete;
  TPrintTool& operator=(const TPrintTool&) = delete;

  // A cp932 file name; a relative one lands in the data folder.
  void SetFileName(std::string_view name);
  void SetPaperSize(int code) { job_.paperSize = code; }
  void SetFormFileName(std::string_view name) { job_.formFileName = std::string(name); }
  void SetCaption(std::string_view text) { job_.caption = std::string(text); }
  void SetDocumentName(std::string_view text) { job_.documentName = std::string(text); }
  void SetOrientation(int value) { job_.orientation = value; }
  void SetPrintForm(bool value) { job_.printForm = value; }

  // Starts the script: creates the new file beside its name.
  store::IoResult OpenFile();
  // Flushes the new file to disk and puts it in place of whatever was at the
  // script's name. Fails, leaving the name as it was, when the file could
  // not be created, a record could not be written (or was written while no
  // script was open), or the file could not be flushed or renamed.
  store::IoResult CloseFile();

  void TextOut(int x, int y, std::string_view text, std::string_view font, double size,
               std::string_view style, std::string_view colour,
               std::string_view background) override;
  void Line(int x1, int y1, int x2, int y2, int width, int penStyle,
            std::string_view colour) override;
  void Box(int x1, int y1, int x2, int y2, int width, int penStyle, std::string_view lineColour,
           std::string_view fillColour, int fillStyle) override;
  void Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
              std::string_view lineColour, std::string_view fillColour, int fillStyle) override;
  // Hands the (closed) script to the preview handler; returns when the
  // preview has been closed.
  void Preview() const;

  const PrintJob& Job() const { return job_; }
  static int ColorIndex(std::string_view code) { return sheet::ColorIndex(code); }

 protected:
  void EndPage() override;

 private:
  // Room for a record of at most `bytes` in the buffer, or nullptr (and the
  // job failed) while no script is open.
  char* Room(std::size_t bytes);
  // The record written into the room ends here.
  void Wrote(const char* end);
  // Hands the buffered records to the file.
  void Flush();
  // The job failed; error is the errno of the step, or 0 when there is none.
  void Fail(int error);

  PrintJob job_{.caption = {}, .formFileName = {}, .scriptPath = "pdbwork.tmp"};
  std::unique_ptr<disk::TemporaryFile> file_;  // set from OpenFile to CloseFile
  bool failed_ = false;
  int error_ = 0;  // errno of the step that failed
  // Records are formatted straight into one buffer and written in large
  // pieces: a list report has a million of them.
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0, capacity_ = 0;
};

}  // namespace morivo::sheet
