// Russian texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Ошибка обработки изображения',
  'assemble.error.docxPack': 'Не удалось упаковать файл .docx',
  'assemble.error.pdfPack': 'Не удалось упаковать PDF',
};

export default documents;
