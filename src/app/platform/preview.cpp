/*
 * Registers a handler that gives the previewer library a job's document name, then its remaining
 * settings with the flags turned into 1 or 0.
 */
#include "app/platform/preview.h"

#include "core/sheet/print_tool.h"
#include "printlib/kestro32.h"

namespace morivo {

void InstallLibraryPreview() {
  sheet::SetPreviewHandler([](const sheet::PrintJob& job) {
    // Held in a local so that its c_str() stays valid throughout the PrintImageDisp call.
    const std::string script = sheet::PathToCp932(job.scriptPath).value_or(std::string());
    KestroDocumentName(job.documentName.c_str());
    // -1, -1, 0, 0: the preview keeps its own placement and size.
    PrintImageDisp(job.caption.c_str(), job.formFileName.c_str(), script.c_str(), job.paperSize,
                   job.orientation, job.topOffset, job.leftOffset, -1, -1, 0, 0, job.printForm ? 1 : 0,
                   job.showDialog ? 1 : 0);
  });
}

}  // namespace morivo
