// Vietnamese texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': 'Xử lý ảnh thất bại',
  'assemble.error.docxPack': 'Không đóng gói được tệp .docx',
  'assemble.error.pdfPack': 'Không đóng gói được tệp PDF',
};

export default documents;
