// Korean texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': '이미지 처리에 실패했습니다',
  'assemble.error.docxPack': '.docx 파일을 만들지 못했습니다',
  'assemble.error.pdfPack': 'PDF 파일을 만들지 못했습니다',
};

export default documents;
