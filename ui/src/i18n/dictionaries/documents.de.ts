// German texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Bildverarbeitung fehlgeschlagen',
  'assemble.error.docxPack': 'Die .docx-Datei konnte nicht gepackt werden',
  'assemble.error.pdfPack': 'Das PDF konnte nicht gepackt werden',
};

export default documents;
