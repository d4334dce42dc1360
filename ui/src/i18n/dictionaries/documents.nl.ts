// Dutch texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Beeldverwerking mislukt',
  'assemble.error.docxPack': 'Het .docx-bestand kon niet worden samengesteld',
  'assemble.error.pdfPack': 'De pdf kon niet worden samengesteld',
};

export default documents;
