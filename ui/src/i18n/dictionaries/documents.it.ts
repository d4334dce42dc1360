// Italian texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Elaborazione dell’immagine non riuscita',
  'assemble.error.docxPack': 'Creazione del file .docx non riuscita',
  'assemble.error.pdfPack': 'Creazione del PDF non riuscita',
};

export default documents;
