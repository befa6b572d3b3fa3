#pragma once
// Connects the print-script writer to the previewer library: every finished
// job is shown in the library's modal preview.
namespace morivo {

void InstallLibraryPreview();

}  // namespace morivo
