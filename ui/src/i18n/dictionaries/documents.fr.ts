// French texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Échec du traitement de l’image',
  'assemble.error.docxPack': 'Échec de l’assemblage du fichier .docx',
  'assemble.error.pdfPack': 'Échec de l’assemblage du PDF',
};

export default documents;
