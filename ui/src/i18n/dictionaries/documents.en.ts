// English texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Image processing failed',
  'assemble.error.docxPack': 'Failed to package the .docx file',
  'assemble.error.pdfPack': 'Failed to package the PDF',
};

export default documents;
