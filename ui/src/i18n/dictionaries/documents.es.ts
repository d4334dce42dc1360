// Spanish texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Falló el procesamiento de imágenes',
  'assemble.error.docxPack': 'No se pudo empaquetar el archivo .docx',
  'assemble.error.pdfPack': 'No se pudo empaquetar el PDF',
};

export default documents;
