// Portuguese texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Falha no processamento das imagens',
  'assemble.error.docxPack': 'Falha ao empacotar o arquivo .docx',
  'assemble.error.pdfPack': 'Falha ao empacotar o PDF',
};

export default documents;
